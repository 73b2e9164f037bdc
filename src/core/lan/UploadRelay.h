#pragma once

#include "UploadRequest.h"

#include <functional>

// Where a connection on the server's thread hands its upload. The import runs on the main
// thread together with whatever else arrived meanwhile; the reply comes back on the server's
// thread once the upload is saved or refused. The outcome of an upload that never reached the
// import is only posted.
class UploadRelay {
public:
    // How it ended, and the reason the reply names where it names one (a device's share).
    using Reply = std::function<void(UploadOutcome, const QString& reason)>;

    virtual ~UploadRelay() = default;

    virtual void importUpload(UploadRequest request, Reply reply) = 0;
    virtual void recordUpload(UploadOutcome outcome, const QString& name, const QString& reason = {}) = 0;
};
