// The hidden controls of the template only mark where things are painted, and hold their texts.
#include "projector/dialogs/about_dialog.h"

#include "base/ascii.h"
#include "framework/application.h"
#include "framework/exception.h"
#include "framework/gui_font.h"
#include "framework/paint_dc.h"
#include "projector/dialogs/hyperlink.h"
#include "projector/flash_provisioning.h"
#include "projector/projector_app.h"
#include "projector/res/dialog_ids.h"
#include "projector/resources/bitmaps.h"
#include "projector/resources/movie_file.h"
#include "projector/resources/resource_loader.h"

namespace tolvex {
namespace {

LOGFONTA ToLogFont(const FontOptions& font) {
  LOGFONTA result{.lfHeight = font.height,
                  .lfWidth = font.width,
                  .lfEscapement = font.escapement,
                  .lfOrientation = font.orientation,
                  .lfWeight = font.weight,
                  .lfItalic = font.italic,
                  .lfUnderline = font.underline,
                  .lfStrikeOut = font.strike_out,
                  .lfCharSet = font.character_set,
                  .lfOutPrecision = font.output_precision,
                  .lfClipPrecision = font.clip_precision,
                  .lfQuality = font.quality,
                  .lfPitchAndFamily = font.pitch_and_family};
  font.face_name.copy(result.lfFaceName, LF_FACESIZE - 1);
  return result;
}

std::string MailTarget(const std::string& address) {
  return StartsWithIgnoringCase(address, "mailto:") ? address : "mailto:" + address;
}

std::string VersionLine(const std::string& version) {
  return StartsWithIgnoringCase(version, "Version") ? version : "Version " + version;
}

}  // namespace

AboutDialog::AboutDialog(std::string picture_path, std::string warning_caption,
                         ProjectorOptions& options, HWND owner)
    : COptDialog(IDD_ABOUT, options, owner),
      picture_path_(std::move(picture_path)),
      warning_caption_(std::move(warning_caption)) {}

const MessageMap* AboutDialog::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&AboutDialog::OnPaint>(WM_PAINT),
      MapMessage<&AboutDialog::OnClose>(WM_CLOSE),
  };
  static const MessageMap map{kEntries, COptDialog::GetMessageMap()};
  return &map;
}

void AboutDialog::Load() {
  const AboutOptions& about = options_.about;
  SetLink(IDC_WEB_LINK, about.web, about.web.target.value_or(""));
  SetLink(IDC_MAIL_LINK, about.mail, MailTarget(about.mail.target.value_or("")));

  const auto text = [&](size_t index) { return options_.product_texts[index].value_or(""); };
  SetWindowTextA(Item(IDC_PRODUCT_NAME), text(kProductName).c_str());
  SetWindowTextA(Item(IDC_PRODUCT_VERSION), VersionLine(text(kProductVersion)).c_str());
  SetWindowTextA(Item(IDC_PRODUCT_NOTICE), text(kProductNotice).c_str());

  transparent_picture_ = about.flags & kAboutTransparentPicture;
  if (picture_path_.empty()) {
    picture_ =
        LoadBackgroundBitmap("BK", kProjectorResourceType, ProjectorApp().TempFolder().path());
  } else if (IsMovieFile(picture_path_)) {
    ShowMovie();
  } else {
    picture_ = LoadBitmapFile(picture_path_);
  }
}

void AboutDialog::SetLink(int id, const AboutLink& link, const std::string& target) {
  SetHyperlinkControl(GetSafeHwnd(), id, link.text.value_or(""), target, link.color,
                      ToLogFont(link.font));
}

void AboutDialog::ShowMovie() {
  if (CreateMovieWindow()) {
    movie_.LoadSwfMovie(picture_path_);
  } else {
    MessageBoxA(GetSafeHwnd(), LoadResourceString(IDS_NO_FLASH_CONTROL).c_str(),
                warning_caption_.c_str(), MB_OK | MB_ICONWARNING);
  }
}

bool AboutDialog::CreateMovieWindow() try {
  return movie_.Create(PrepareFlashControlFile(),
                       {.rect = RectInParent(Item(IDC_PICTURE_AREA)), .parent = this},
                       ProjectorApp().ComServers());
} catch (const CException&) {
  return false;
}

void AboutDialog::OnPaint() {
  const PaintDC dc(GetSafeHwnd());
  if (picture_) {
    const auto draw = transparent_picture_ ? DrawTransparentBitmap : DrawStretchedBitmap;
    draw(dc.get(), RectInParent(Item(IDC_PICTURE_AREA)), picture_.get());
  }
  PaintText(dc.get(), IDC_PRODUCT_NAME, FW_BOLD);
  PaintText(dc.get(), IDC_PRODUCT_VERSION, FW_NORMAL);
  PaintText(dc.get(), IDC_PRODUCT_NOTICE, FW_NORMAL);
  PaintSymbol(dc.get(), IDC_WEB_SYMBOL, IDB_WEB);
  PaintSymbol(dc.get(), IDC_MAIL_SYMBOL, IDB_MAIL);
}

void AboutDialog::PaintText(HDC dc, int id, LONG weight) const {
  LOGFONTA face = DefaultGuiFont();
  face.lfWeight = weight;
  const UniqueFont font(CreateFontIndirectA(&face));
  const ScopedSelection selection(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT area = RectInParent(Item(id));
  DrawTextA(dc, WindowTextOf(Item(id)).c_str(), -1, &area, kPlainLineFormat);
}

void AboutDialog::PaintSymbol(HDC dc, int id, UINT bitmap_id) const {
  const UniqueBitmap symbol(LoadBitmapA(GetAppInstance(), MAKEINTRESOURCEA(bitmap_id)));
  BITMAP size{};
  if (!GetObjectA(symbol.get(), sizeof size, &size)) return;
  const RECT area = RectInParent(Item(id));
  const LONG left = area.left + (Width(area) - size.bmWidth) / 2;
  const LONG top = area.top + (Height(area) - size.bmHeight) / 2;
  FillSolidRect(dc, area, GetSysColor(COLOR_BTNFACE));
  DrawTransparentBitmap(dc, {left, top, left + size.bmWidth, top + size.bmHeight}, symbol.get());
}

LRESULT AboutDialog::OnClose(const Message& message) {
  picture_.reset();
  return Default(message);
}

}  // namespace tolvex
