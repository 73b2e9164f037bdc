// How long the window is held by a theme at today's limits, and by the long texts an older
// library may still hold, on the offscreen platform:
//   editor_responsiveness
// prints, for a theme whose palettes hold the entry limit in values of every syntax, with text
// below its contrast targets in both modes: the editor's open (to its first
// paint) and, for 20 keys typed into the light palette, the longest time one key held the main
// thread and the longest hold in the quarter second after each (the checks that follow typing);
// then the theme screen and the editor opened on a theme with an 11.7 MB description and an
// 11 MB author. Where it could flatter: offscreen painting skips the GPU and the window manager.
#include "BenchTiming.h"
#include "core/bridge/BridgeSender.h"
#include "core/library/PackLibrary.h"
#include "core/model/ThemeLimits.h"
#include "core/platform/Pasteboard.h"
#include "core/platform/SettingsStore.h"
#include "core/platform/UrlOpener.h"
#include "gui/editor/PackEditorView.h"
#include "gui/editor/PaletteEditor.h"
#include "gui/kit/Look.h"
#include "gui/screens/ThemeDetailView.h"
#include "support/MemorySettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The longest hold of the event loop while it runs for `ms`.
qint64 longestHold(int ms)
{
    BenchTiming::HoldWatch watch;
    QTest::qWait(ms);
    return watch.longest();
}

// A value as people write them, by the entry's number: hex of 3, 6 and 8 digits, legacy and
// modern rgb(), hsl(), oklch(), a reference to another entry and a length.
QString mixedValue(int i, int lightness)
{
    const int hue = (i * 137) % 360;
    const unsigned bits = (unsigned(i) * 2654435761u) & 0xFFFFFF;
    switch (i % 8) {
    case 0:
        return u"#%1"_s.arg(bits & 0xFFF, 3, 16, QChar(u'0'));
    case 1:
        return u"#%1"_s.arg(bits, 6, 16, QChar(u'0')).toUpper();
    case 2:
        return u"#%1cc"_s.arg(bits, 6, 16, QChar(u'0'));
    case 3:
        return u"rgb(%1, %2, %3)"_s.arg(bits >> 16).arg((bits >> 8) & 0xFF).arg(bits & 0xFF);
    case 4:
        return u"rgb(%1 %2 %3 / 80%)"_s.arg(bits >> 16).arg((bits >> 8) & 0xFF).arg(bits & 0xFF);
    case 5:
        return u"hsl(%1 40% %2%)"_s.arg(hue).arg(lightness);
    case 6:
        return u"oklch(%1% 0.12 %2)"_s.arg(lightness).arg(hue);
    default:
        return i % 16 == 7 ? u"var(--token-%1)"_s.arg(i - 7, 4, 10, QChar(u'0')) : u"%1px"_s.arg(i % 48);
    }
}

// A theme at the entry limit in both modes, its values of every syntax. The preview's text is
// mapped to web names and falls short, so that every key makes the contrast panel look for a
// fix: the light ink and blue can be fixed, the dark ink on a middle grey cannot (the longest
// search, every lightness tried for each pair).
ThemePack atTheLimits()
{
    ThemePack pack;
    pack.name = u"上限"_s;
    QList<Palette::Entry> light{{u"--background"_s, u"#F7F7F8"_s},
                                {u"--foreground"_s, u"#9AA0A6"_s},
                                {u"--bg"_s, u"var(--background)"_s},
                                {u"--ink"_s, u"var(--foreground)"_s},
                                {u"--card"_s, u"#fff"_s},
                                {u"--blue"_s, u"rgb(127 168 245)"_s}};
    QList<Palette::Entry> dark{{u"--bg"_s, u"#777"_s},
                               {u"--card"_s, u"#777777"_s},
                               {u"--ink"_s, u"#222"_s},
                               {u"--blue"_s, u"oklch(70% 0.12 250)"_s}};
    for (int i = 0; light.size() < ThemeLimits::paletteEntries; ++i) {
        const QString name = u"--token-%1"_s.arg(i, 4, 10, QChar(u'0'));
        light.append({name, mixedValue(i, 30 + i % 50)});
        if (dark.size() < ThemeLimits::paletteEntries)
            dark.append({name, mixedValue(i + 3, 15 + i % 40)});
    }
    pack.light = Palette::fromEntries(light);
    pack.dark = Palette::fromEntries(dark);
    return pack;
}

// The theme screen wants a sender; nothing is pushed here.
struct NoPasteboard final : Pasteboard {
    void write(const QString&, const QString&) override {}
    QByteArray data(const QString&) const override { return {}; }
    QString plainText() const override { return {}; }
};
struct NoOpener final : UrlOpener {
    bool canOpen(const QUrl&) override { return false; }
    void open(const QUrl&, std::function<void(bool)> done) override { done(false); }
};

qint64 openedIn(QWidget* widget)
{
    QElapsedTimer timer;
    timer.start();
    widget->resize(1400, 900);
    widget->show();
    QCoreApplication::processEvents();
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyLook(app);
    QTemporaryDir dir;
    const BridgeKey key = *BridgeKey::fromText(u"Lumora-Bench-Key-0123456789a"_s);
    PackLibrary library(dir.filePath(u"packs"_s), std::make_shared<MemorySettingsStore>(), key);
    NoPasteboard pasteboard;
    NoOpener opener;

    {
        QElapsedTimer timer;
        timer.start();
        auto* editor = new PackEditorView(library, atTheLimits(), nullptr);
        openedIn(editor);
        const qint64 open = timer.elapsed();
        const qint64 settle = longestHold(500);
        PaletteEditor* text = editor->paletteEditor(Appearance::Light);
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        qint64 worstKey = 0;
        qint64 worstAfter = 0;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(text, i == 0 ? Qt::Key_Return : Qt::Key_A);
            worstKey = std::max(worstKey, key.elapsed());
            if (qEnvironmentVariableIsSet("BENCH_EACH_KEY"))
                std::printf("key %d: %lld ms\n", i, static_cast<long long>(key.elapsed()));
            worstAfter = std::max(worstAfter, longestHold(250));
        }
        std::printf(
            "editor, %lld entries a palette: open %lld ms, then held %lld ms; a key held %lld ms at most, "
            "the checks after it %lld ms\n",
            static_cast<long long>(ThemeLimits::paletteEntries), static_cast<long long>(open),
            static_cast<long long>(settle), static_cast<long long>(worstKey),
            static_cast<long long>(worstAfter));
        // Keys in the value the page's text takes its colour from: the contrast panel looks for
        // a fix again after each, the dark side's (which none mends) left as it was.
        text->moveCursor(QTextCursor::Start);
        while (!text->textCursor().block().text().startsWith(u"--foreground"_s))
            text->moveCursor(QTextCursor::NextBlock);
        text->moveCursor(QTextCursor::EndOfBlock);
        text->moveCursor(QTextCursor::Left); // inside "#9AA0A6", before its last digit
        worstKey = 0;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(text, i % 2 ? Qt::Key_Backspace : Qt::Key_6);
            worstKey = std::max(worstKey, key.elapsed());
            QCoreApplication::processEvents();
        }
        std::printf("a key in the text's colour: held %lld ms at most\n", static_cast<long long>(worstKey));
        delete editor;
    }

    ThemePack old;
    old.name = u"旧主题"_s;
    old.packDescription = QString(11'700'000, u'述');
    old.author = QString(11'000'000, u'a');
    {
        BridgeSender sender(key, pasteboard, opener);
        QElapsedTimer timer;
        timer.start();
        auto* screen = new ThemeDetailView(library, sender, old, QString());
        openedIn(screen);
        const qint64 open = timer.elapsed();
        std::printf("theme screen, 11.7 MB description and 11 MB author: open %lld ms, then held %lld ms\n",
                    static_cast<long long>(open), static_cast<long long>(longestHold(300)));
        delete screen;
    }
    {
        QElapsedTimer timer;
        timer.start();
        auto* editor = new PackEditorView(library, old, nullptr);
        openedIn(editor);
        const qint64 open = timer.elapsed();
        std::printf("editor on that theme: open %lld ms, then held %lld ms\n", static_cast<long long>(open),
                    static_cast<long long>(longestHold(300)));
        delete editor;
    }
    return 0;
}
