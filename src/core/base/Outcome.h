#pragma once

#include <QString>

// Done, or why not: what every library operation, file import and export returns.
struct Outcome {
    enum class Failure {
        None,
        Refused,   // the input is not what the operation takes: a bad file, nothing to import
        NotSaved,  // the input was fine; the disk did not take it
        Cancelled, // stopped on request before anything changed
        Full,      // the library would pass its budget (see ThemeLimits)
    };

    Failure failure = Failure::None;
    QString text;  // what happened or why not, for the user; may be empty when done
    int count = 0; // how many themes it imported, moved or removed, where an operation counts them

    bool ok() const { return failure == Failure::None; }
    explicit operator bool() const { return ok(); }

    static Outcome done(QString text = {}, int count = 0) { return {Failure::None, std::move(text), count}; }
    static Outcome refused(QString why) { return {Failure::Refused, std::move(why), 0}; }
    static Outcome notSaved(QString why) { return {Failure::NotSaved, std::move(why), 0}; }
    static Outcome cancelled(QString text) { return {Failure::Cancelled, std::move(text), 0}; }
    static Outcome full(QString why) { return {Failure::Full, std::move(why), 0}; }
};
