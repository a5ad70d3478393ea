// The exceptions that carry a text for the user. They are thrown by value and caught by reference.
// One that leaves a message handler is shown in a box and goes no further.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tolvex {

class CException : public std::exception {
 public:
  explicit CException(std::string message) : message_(std::move(message)) {}

  const std::string& GetErrorMessage() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class CQivBaseException : public CException {
 public:
  // With the system's text for the thread's last error.
  CQivBaseException();

 protected:
  using CException::CException;
};

class CZipException : public CQivBaseException {
 public:
  explicit CZipException(const char* text);
  explicit CZipException(int zlib_error);
};

// Shows the error in a box with the main window's caption. While there is no main window it shows
// nothing.
void ReportException(const CException& error);

}  // namespace tolvex
