#pragma once

#include "UploadRequest.h"

// Where a connection on the server's thread hands its upload: the import runs on the main
// thread and is waited for; the outcome is only posted.
class UploadRelay {
public:
    virtual ~UploadRelay() = default;

    virtual UploadOutcome importUpload(const UploadRequest& request) = 0;
    virtual void recordUpload(UploadOutcome outcome, const QString& name) = 0;
};
