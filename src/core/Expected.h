// The one way a failure travels: a value, or an error with a code and the message the user reads.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace core {

enum class ErrorCode {
    DivisionByZero,   // tray diameter or test duration of 0
    CannotOpen,       // a test file that could not be opened
    ReadStopped,      // a test file whose reading stopped at a line
    ValueRefused,     // a value read from a test file that its receiver cannot take
    CannotSave,       // a test file that could not be written
    PrintFailed,      // the printer refused or failed
    TooFewTrays,      // fewer than half the trays left once the missing ones are taken out
};

struct Error {
    ErrorCode code;
    std::string message;   // UTF-8, as the user reads it (no final full stop)
    int line = 0;          // for ReadStopped: the 1-based line where reading stopped

    friend bool operator==(const Error&, const Error&) = default;
};

// A small stand-in for std::expected (C++23): holds either a T or an Error.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(Error error) : m_state(std::move(error)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const T& value() const { assert(has_value()); return std::get<0>(m_state); }
    T& value() { assert(has_value()); return std::get<0>(m_state); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { assert(!has_value()); return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// Success carries nothing; only the error has something to say.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Error error) : m_error(std::move(error)) {}

    bool has_value() const { return !m_error; }
    explicit operator bool() const { return has_value(); }
    const Error& error() const { assert(m_error); return *m_error; }

private:
    std::optional<Error> m_error;
};

}  // namespace core
