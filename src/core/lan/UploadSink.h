#pragma once

#include "UploadRequest.h"

// Where the server puts the themes of an upload. Called on the main thread.
class UploadSink {
public:
    virtual ~UploadSink() = default;

    // Only theme and bundle uploads arrive here.
    virtual UploadOutcome importUpload(const UploadRequest& request) = 0;
};
