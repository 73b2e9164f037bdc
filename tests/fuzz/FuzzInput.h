#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

// The fuzzer's bytes as a QByteArray, and a check that stops the run loudly.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            std::abort();                                                                                    \
    } while (false)
