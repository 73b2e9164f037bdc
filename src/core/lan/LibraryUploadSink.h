#pragma once

#include "UploadSink.h"

#include <QPointer>

class PackLibrary;

// Uploads go into the library, each added at the front and saved at once; held weakly.
class LibraryUploadSink : public UploadSink {
public:
    explicit LibraryUploadSink(PackLibrary& library);

    UploadOutcome importUpload(const UploadRequest& request) override;

private:
    QPointer<PackLibrary> m_library;
};
