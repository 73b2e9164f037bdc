#pragma once

#include "UploadSink.h"

#include <QPointer>

class PackLibrary;

// Uploads go into the library, added at the front; those that arrive together share one save.
// The library is held weakly.
class LibraryUploadSink : public UploadSink {
public:
    explicit LibraryUploadSink(PackLibrary& library);

    void importUploads(const QList<UploadRequest>& requests, Answer answer) override;
    Outcome takeBack(const QStringList& ids, const QString& step) override;

private:
    QPointer<PackLibrary> m_library;
};
