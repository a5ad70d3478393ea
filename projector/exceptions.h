// The projector's own exceptions, and the one way in which it shows an exception to the user.
#pragma once

#include "framework/exception.h"

namespace tolvex {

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

// An error box with the main window's caption. While there is no main window it shows nothing.
void ReportException(const CException& error);

}  // namespace tolvex
