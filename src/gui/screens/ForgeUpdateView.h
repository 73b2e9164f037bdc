#pragma once

#include "core/cloud/UpdateCheck.h"

#include <QWidget>

class CloudClient;
class EntryListView;
class ListRow;
class QLabel;

// The announced version and the release notes, always from the stable channel.
class ForgeUpdateView : public QWidget {
    Q_OBJECT

public:
    ForgeUpdateView(CloudClient& cloud, QList<ReleaseNote> entries = {},
                    QString status = QStringLiteral("点击检查更新"), QWidget* parent = nullptr);

    static inline const QString appVersion = QStringLiteral("v1.0.1");

    const QList<ReleaseNote>& entries() const { return m_check.state().entries; }
    const QString& status() const { return m_check.state().status; }

    // Starts one check; a valid reply replaces the notes and the status when it arrives.
    void check() { m_check.check(); }
    // The button: a check, and "已检查" until a reply is applied.
    void checkNow() { m_check.checkNow(); }

Q_SIGNALS:
    void stateChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();

    UpdateCheck m_check;
    ListRow* m_statusRow;
    ListRow* m_noNotes;
    EntryListView* m_notes;
    QLabel* m_more;
};
