#pragma once

#include "UploadRequest.h"

// Where the server puts the themes of uploads. Called on the main thread.
class UploadSink {
public:
    virtual ~UploadSink() = default;

    // Uploads that arrived together, which may share one save; one outcome each, in order.
    // Only theme and bundle uploads arrive here.
    virtual QList<UploadOutcome> importUploads(const QList<UploadRequest>& requests) = 0;
};
