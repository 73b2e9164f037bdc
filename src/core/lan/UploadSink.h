#pragma once

#include "UploadRequest.h"
#include "core/base/Outcome.h"

#include <QStringList>

#include <functional>

// Where the server puts the themes of uploads. Called on the main thread.
class UploadSink {
public:
    struct Imported {
        UploadOutcome outcome = UploadOutcome::Invalid;
        QStringList ids; // of the themes it brought, as the library keeps them
    };
    using Answer = std::function<void(const QList<Imported>&)>;

    virtual ~UploadSink() = default;

    // Uploads that arrived together, which may share one save; `answer` hears one outcome each,
    // in order, on the main thread, once the imported ones are on disk. Only theme and bundle
    // uploads arrive here.
    virtual void importUploads(const QList<UploadRequest>& requests, Answer answer) = 0;
    // Removes the themes with these ids that are still there, as one step; what it removed.
    virtual Outcome takeBack(const QStringList& ids, const QString& step) = 0;
};
