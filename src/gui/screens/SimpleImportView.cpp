/*
 * Takes one import at a time from the choice of a file to a line of result text. chooseAndImport
 * gets a path from the picker, importFile starts a job with a progress dialog tied to it, and the
 * job's finished signal hands over the duplicates before showResult redraws the label and the
 * take-back button. m_job marks an import as under way, and m_duplicates is what
 * takeBackDuplicates works from.
 */
#include "SimpleImportView.h"

#include "core/library/FileImport.h"
#include "core/library/ImportJob.h"
#include "core/library/PackLibrary.h"
#include "core/library/ThemeDuplicates.h"
#include "gui/kit/Symbols.h"
#include "gui/kit/TextLabel.h"
#include "gui/kit/UiColours.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString pickThemeFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(
        parent, u"选择主题包"_s, QString(),
        u"主题文件 (*.themepack *.themepackbundle *.json *.css *.yaml *.yml);;所有文件 (*)"_s);
}

} // namespace

// An empty picker, which is the default argument, falls back to the file dialog. The result label
// and the take-back button start hidden, and showResult decides when they appear.
SimpleImportView::SimpleImportView(PackLibrary& lib, QWidget* parent, FilePicker pick)
    : SheetDialog(u"导入"_s, parent)
    , m_lib(lib)
    , m_pick(pick ? std::move(pick) : FilePicker(pickThemeFile))
{
    connect(addTrailingButton(u"完成"_s), &QPushButton::clicked, this, &QDialog::accept);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);
    column->setContentsMargins(32, 32, 32, 32);
    auto* symbol = new QLabel(content);
    symbol->setPixmap(
        Symbols::tinted(u"square.and.arrow.down.on.square", UiColours::purple, UiColours::purple)
            .pixmap(52, 52, QIcon::Normal, QIcon::On));
    symbol->setAlignment(Qt::AlignCenter);
    auto* choose =
        new QPushButton(Symbols::tinted(u"folder", Qt::white, Qt::white), u"选择文件导入"_s, content);
    choose->setObjectName(u"prominentButton"_s);
    choose->setMaximumWidth(240);
    connect(choose, &QPushButton::clicked, this, &SimpleImportView::chooseAndImport);
    m_resultLabel = centredLabel(QString(), u"captionSecondary"_s, content);
    m_resultLabel->hide();
    m_takeBack = new QPushButton(u"撤回重复的主题"_s, content);
    m_takeBack->setObjectName(u"rowButton"_s);
    m_takeBack->hide();
    connect(m_takeBack, &QPushButton::clicked, this, &SimpleImportView::takeBackDuplicates);

    column->addStretch();
    column->addWidget(symbol);
    column->addWidget(centredLabel(u"导入主题包"_s, u"title2Bold"_s, content));
    column->addWidget(
        centredLabel(u"选择 .themepack 或 .themepackbundle 文件，导入后会出现在主题包列表中。"_s,
                     u"subheadlineSecondary"_s, content));
    column->addWidget(centredLabel(u"也可以导入 .json、网页样式表（.css）和 Base16 配色方案（.yaml）。"_s,
                                   u"captionSecondary"_s, content));
    column->addWidget(choose, 0, Qt::AlignCenter);
    column->addWidget(m_resultLabel);
    column->addWidget(m_takeBack, 0, Qt::AlignCenter);
    column->addStretch();
    setContent(content);
}

// The id reaches a job when importFile creates it, so this has to be called before the import it
// is meant for.
void SimpleImportView::setDestination(const QString& folderID, const QString& folderName)
{
    m_folderID = folderID;
    setTitle(u"导入到「%1」"_s.arg(folderName));
}

void SimpleImportView::chooseAndImport()
{
    const QString path = m_pick(this);
    if (!path.isEmpty())
        importFile(path);
}

void SimpleImportView::importFile(const QString& path)
{
    // A call during a running import is dropped without a message. The pointer also turns null by
    // itself if the job is destroyed.
    if (m_job)
        return;
    m_duplicates.clear();
    // A large bundle takes a while: it is read on a thread of its own while this shows how far
    // it is, and it can be stopped before it changes anything.
    auto* job = ImportJob::reading(m_lib, path, this);
    job->setDestination(m_folderID);
    m_job = job;
    // The range 0 to 0 shows a busy bar until the first progress signal brings a total.
    auto* progress = new QProgressDialog(u"正在导入主题…"_s, u"取消"_s, 0, 0, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    // Without these two settings the dialog would reset and hide on reaching its maximum, before
    // the saving text had its turn.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    connect(progress, &QProgressDialog::canceled, job, &ImportJob::cancel);
    connect(job, &ImportJob::progress, progress, [progress](int done, int total) {
        progress->setMaximum(total);
        progress->setValue(done);
    });
    connect(job, &ImportJob::saving, progress, [progress] {
        progress->setLabelText(u"正在保存…"_s);
        progress->setCancelButton(nullptr);
    });
    connect(job, &ImportJob::finished, this, [this, job, progress](const Outcome& outcome) {
        // The job is still emitting this signal, so it may only be deleted later; that also keeps
        // its duplicates readable below. They must be copied before showResult, which shows the
        // take-back button according to them.
        progress->deleteLater();
        job->deleteLater();
        m_job = nullptr;
        m_duplicates = job->duplicates();
        showResult(outcome.text);
    });
    job->start();
}

void SimpleImportView::showResult(const QString& text)
{
    m_result = text;
    m_resultLabel->setText(m_result);
    m_resultLabel->setVisible(!m_result.isEmpty());
    m_takeBack->setVisible(!m_duplicates.isEmpty());
}

// The places are worked out from the library as it is at the click, since it may have changed
// after the import. On failure the duplicates are kept, so the button stays for another try; on
// success the emptied list hides it.
void SimpleImportView::takeBackDuplicates()
{
    const Outcome removed = m_lib.removePacks(ThemeDuplicates::placesOf(m_lib.packs(), m_duplicates));
    if (removed)
        m_duplicates.clear();
    showResult(removed.text);
}
