// The About box: a picture or a movie, the product's texts, and links to its maker.
#pragma once

#include <string>

#include "framework/handles.h"
#include "objects/host/swf_window.h"
#include "projector/dialogs/options_dialog.h"

namespace tolvex {

class AboutDialog : public COptDialog {
 public:
  // `picture_path` names a movie or a bitmap file, or is empty for the projector's own picture.
  AboutDialog(std::string picture_path, std::string warning_caption, ProjectorOptions& options,
              HWND owner);

 private:
  const MessageMap* GetMessageMap() const override;
  void Load() override;
  void OnPaint();
  LRESULT OnClose(const Message& message);

  void SetLink(int id, const AboutLink& link, const std::string& target);
  void ShowMovie();
  bool CreateMovieWindow();
  void PaintText(HDC dc, int id, LONG weight) const;
  void PaintSymbol(HDC dc, int id, UINT bitmap_id) const;

  std::string picture_path_;
  std::string warning_caption_;
  UniqueBitmap picture_;
  bool transparent_picture_ = false;
  CSWF movie_;
};

}  // namespace tolvex
