#pragma once
// A run-time error caught by a handler and reported through Error_Handler.
// The numbers follow the classic BASIC error codes the log shows in brackets.
#include <QString>
#include <exception>

namespace ErrNum {
constexpr int InvalidCall = 5;        // "Invalid procedure call or argument"
constexpr int Overflow = 6;
constexpr int OutOfRange = 9;         // "Subscript out of range"
constexpr int FileNotFound = 53;
constexpr int FileAccess = 75;        // "Path/File access error"
constexpr int BadFormat = 481;        // "Invalid picture"
constexpr int Cancel = 32755;         // a dialog was cancelled
} // namespace ErrNum

class RunError : public std::exception {
public:
    RunError(QString desc, int number) : desc_(std::move(desc)), number_(number) {
        utf8_ = desc_.toUtf8();
    }
    const QString& desc() const { return desc_; }
    int number() const { return number_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString desc_;
    int number_;
    QByteArray utf8_;
};

[[noreturn]] inline void throwOutOfRange(const QString& what) {
    throw RunError(QStringLiteral("Subscript out of range: ") + what, ErrNum::OutOfRange);
}
