// Results of record-store operations: a small error value that names the file and what is
// wrong, and Result<T> carrying either a value or that error. No exceptions cross the store.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace store {

enum class ErrorCode {
    NotFound,  // a file that should exist does not
    Corrupt,   // a file exists but its contents break the format
    Io,        // the operating system refused a read, write, rename or sync
    Refused,   // the operation is not allowed in the current state or for this input
};

// What a keyed search says, with the numbers the windows' procedures have always given it:
// 1 the key was found, 2 it was not (the search stopped at the next greater key). Kept as an
// enumeration that converts to those numbers.
enum SearchStatus : int {
    kFound = 1,
    kNotFound = 2,
};

// Refusals that a window can provoke by what the operator does, which the windows say in the
// operator's language; every other error is said by its text.
enum class Refusal {
    None,
    NoRecordShown,     // delete or update with no record shown
    RecordGone,        // the record shown was deleted or changed by another window meanwhile
    KeyCharacter,      // a key holds a character that cannot be stored
    FileFull,          // the file holds the most records it can
    NotOpen,           // the file is not open (maintenance files in normal mode)
    ControlCharacter,  // a one-line text field holds a control character (`subject`: the field)
};

struct Error {
    ErrorCode code;
    std::string file;     // the file's name as the operator knows it ("PAISES.DAT")
    std::string message;  // what is wrong, in plain words
    Refusal refusal = Refusal::None;
    std::string subject;  // what a refusal is about (a field's name), where it names one

    // "PAISES.DAT: the chain loops at record 17"
    std::string text() const { return file.empty() ? message : file + ": " + message; }
};

// Success, or the error that stopped the operation.
class [[nodiscard]] Status {
  public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}  // NOLINT: implicit from an error
    static Status ok() { return {}; }

    bool isOk() const { return !error_; }
    explicit operator bool() const { return isOk(); }
    const Error& error() const { return *error_; }
    std::string text() const { return error_ ? error_->text() : std::string("ok"); }

  private:
    std::optional<Error> error_;
};

// A value of T, or the error that prevented it.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::move(value)) {}      // NOLINT: implicit from a value
    Result(Error error) : v_(std::move(error)) {}  // NOLINT: implicit from an error

    bool isOk() const { return v_.index() == 0; }
    explicit operator bool() const { return isOk(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(v_); }
    Status status() const { return isOk() ? Status{} : Status{error()}; }

  private:
    std::variant<T, Error> v_;
};

inline Error makeError(ErrorCode code, std::string file, std::string message,
                       Refusal refusal = Refusal::None) {
    return {code, std::move(file), std::move(message), refusal, {}};
}
inline Error corrupt(std::string file, std::string message) {
    return makeError(ErrorCode::Corrupt, std::move(file), std::move(message));
}
inline Error refused(std::string file, std::string message, Refusal refusal = Refusal::None) {
    return makeError(ErrorCode::Refused, std::move(file), std::move(message), refusal);
}
inline Error ioError(std::string file, std::string message) {
    return makeError(ErrorCode::Io, std::move(file), std::move(message));
}
inline Error notFound(std::string file, std::string message) {
    return makeError(ErrorCode::NotFound, std::move(file), std::move(message));
}
// A file of the program that is not open in this run.
inline Error notOpen(std::string file) {
    return makeError(ErrorCode::NotFound, std::move(file), "the file is not open",
                     Refusal::NotOpen);
}

}  // namespace store
