#pragma once

#include "core/library/PackLibrary.h"
#include "core/platform/SettingsStore.h"
#include "support/MemorySettings.h"
#include "support/TestKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A library in a temporary directory with an in-memory settings store, a fixed key and a
// fixed clock.
struct TestLibrary {
    static inline const QDateTime now{QDate(2026, 12, 16), QTime(10, 15, 0), Qt::UTC};

    QTemporaryDir root;
    QString dir = root.filePath(QStringLiteral("Lumora/packs"));
    std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
    LibraryIds ids; // random, unless a test fixes them

    static BridgeKey key() { return TestKey::key(); }

    std::unique_ptr<PackLibrary> open(PackLibrary::Saving saving = PackLibrary::Saving::Waited) const
    {
        return std::make_unique<PackLibrary>(
            dir, settings, key(), [] { return now; }, nullptr, PackLibrary::Opening::AtOnce, ids, saving);
    }

    // What a fresh start would read from disk now.
    LibraryData onDisk() const { return LibraryStore(dir, *settings).load().data; }

    QByteArray file(const QString& name) const
    {
        QFile f(QDir(dir).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeFile(const QString& name, const QByteArray& content) const
    {
        QDir().mkpath(dir);
        QFile f(QDir(dir).filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        f.write(content);
    }
};
