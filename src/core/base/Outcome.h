#pragma once

#include <QString>

#include <optional>
#include <utility>

template <typename T = void> class Result;

// Done, or why not: what every operation that can fail returns, from the file writer to the
// library's operations and the command line. `Result<T>` is the same with a value when done.
template <> class [[nodiscard]] Result<void> {
public:
    enum class Failure {
        None,
        Refused,     // the input is not what the operation takes: a bad file, nothing to import
        NotSaved,    // the input was fine; the disk did not take it
        Cancelled,   // stopped on request before anything changed
        Full,        // the library would pass its budget (see ThemeLimits)
        DeviceError, // the disk or the system failed a read: the file itself may be sound
    };

    Failure failure = Failure::None;
    QString text;  // what happened or why not, for the user; may be empty when done
    int count = 0; // how many themes an import, move or removal took; 0 elsewhere

    bool ok() const { return failure == Failure::None; }
    explicit operator bool() const { return ok(); }

    static Result done(QString text = {}, int count = 0) { return {Failure::None, std::move(text), count}; }
    static Result refused(QString why) { return {Failure::Refused, std::move(why), 0}; }
    static Result notSaved(QString why) { return {Failure::NotSaved, std::move(why), 0}; }
    static Result cancelled(QString text = {}) { return {Failure::Cancelled, std::move(text), 0}; }
    static Result full(QString why) { return {Failure::Full, std::move(why), 0}; }
    static Result deviceError(QString why) { return {Failure::DeviceError, std::move(why), 0}; }
};

using Outcome = Result<void>;

// Done with a value, or why not. Made from the value, or from an outcome that is not done.
template <typename T> class [[nodiscard]] Result : public Outcome {
public:
    Result(T value, QString text = {})
        : Outcome{Failure::None, std::move(text), 0}
        , m_value(std::move(value))
    {
    }
    // An outcome that says done but has no value makes no done Result: whoever made it meant a
    // value that is not there, and a caller must not read one.
    Result(Outcome failed)
        : Outcome(std::move(failed))
    {
        if (ok()) {
            failure = Failure::Refused;
            if (text.isEmpty())
                text = QStringLiteral("没有结果");
        }
    }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

private:
    std::optional<T> m_value;
};
