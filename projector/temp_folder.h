// The folder into which one run of the projector extracts its files, and which goes with the run.
#pragma once

#include <string>

namespace tolvex {

class RunTempFolder {
 public:
  RunTempFolder() = default;
  RunTempFolder(const RunTempFolder&) = delete;
  RunTempFolder& operator=(const RunTempFolder&) = delete;
  ~RunTempFolder() { Delete(); }

  // Throws CQivBaseException when the folder cannot be made.
  void Create();
  // The folder with all that is in it. After that there is none.
  void Delete();

  // Ends in a backslash. It is empty while there is no such folder: files then go into the current
  // one.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tolvex
