// Asks which movie to play, as a path or a web address.
#pragma once

#include <string>

#include "framework/dialog.h"

namespace tolvex {

class OpenLocationDialog : public CDialog {
 public:
  explicit OpenLocationDialog(HWND owner);

  // Once DoModal has given IDOK.
  const std::string& GetLocation() const { return location_; }

 private:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange& exchange) override;
  void OnBrowse();

  std::string location_;
};

}  // namespace tolvex
