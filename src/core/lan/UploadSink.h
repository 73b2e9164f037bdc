#pragma once

#include "UploadRequest.h"

#include <functional>

// Where the server puts the themes of uploads. Called on the main thread.
class UploadSink {
public:
    using Answer = std::function<void(const QList<UploadOutcome>&)>;

    virtual ~UploadSink() = default;

    // Uploads that arrived together, which may share one save; `answer` hears one outcome each,
    // in order, on the main thread, once the imported ones are on disk. Only theme and bundle
    // uploads arrive here.
    virtual void importUploads(const QList<UploadRequest>& requests, Answer answer) = 0;
};
