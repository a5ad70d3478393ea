// An application's side of a TWAIN session, which climbs these steps and comes down the same way:
//
//   library loaded -> source manager (DSM) open -> source open -> source enabled
//
// An enabled source speaks through the application's window messages, so every one of them must be
// offered to TwainProcessMessage. A call on the wrong step fails quietly.
#pragma once

#include <optional>

#include "framework/handles.h"
#include "imaging/twain/twain_protocol.h"

namespace tolvex {

class TwainManager {
 public:
  static constexpr int16_t kAnyNumberOfImages = -1;

  virtual ~TwainManager();

  bool IsDsmLoaded() const { return entry_ != nullptr; }
  bool IsDsmOpen() const { return IsDsmLoaded() && dsm_open_; }
  bool IsSourceSelected() const { return source_selected_; }
  bool IsSourceOpen() const { return IsDsmOpen() && source_open_; }
  bool IsSourceEnabled() const { return source_enabled_; }

  // True when the library is loaded, even if its manager then refuses to open.
  bool OpenDsm(HWND parent);
  // Lets the user choose, and says whether there is a source now. Cancelling keeps the one before,
  // or the default, and so does a call from inside a transfer.
  virtual bool SelectSource();
  // Opens the source if need be and shows its window. The images arrive later; while they arrive,
  // this does nothing.
  bool AcquireImages(int16_t count);
  // Transfers the images or closes the source, if that is what the message asks for.
  void TwainProcessMessage(MSG& message);
  bool ShutdownTwain();

 protected:
  enum class ImageChoice { kTransfer, kSkip, kAbortAll };

  virtual void FillIdentity(TW_IDENTITY& application);
  // Null opens the selected source, or the default one.
  virtual bool OpenSource(const TW_IDENTITY* identity);

  virtual ImageChoice OnImageInfo(const TW_IMAGEINFO&) { return ImageChoice::kTransfer; }
  // Whether to do as the source asks.
  virtual bool OnCloseRequest() { return true; }
  // The packed DIB is freed afterwards.
  virtual void OnImageAcquired(HGLOBAL dib) = 0;

 private:
  // True for TWRC_SUCCESS alone.
  bool CallDsm(TW_IDENTITY* destination, uint32_t group, uint16_t type, uint16_t message,
               void* data);
  bool ControlDsm(uint16_t type, uint16_t message, void* data);
  bool ControlSource(uint16_t type, uint16_t message, void* data);

  void GetDefaultSource();
  bool EnableSource(bool show_ui);
  void DisableSource();
  void CloseSource();
  void CloseDsm();

  std::optional<uint32_t> GetCapabilityValue(uint16_t capability);
  bool SetCapabilityOneValue(uint16_t capability, uint16_t value, bool is_signed);
  bool SetTransferCount(int16_t count);

  void HandleDsmMessage(uint16_t message);
  void TransferLoop();
  bool GetImageInfo(TW_IMAGEINFO& info);
  // These two say whether more images are pending.
  bool TransferNativeImage();
  bool EndTransfer();
  void ResetTransfers();

  UniqueLibrary library_;
  DsmEntry entry_ = nullptr;
  TW_IDENTITY application_{};
  TW_IDENTITY source_{};
  TW_STATUS status_{};
  uint16_t return_code_ = TWRC_SUCCESS;
  HWND parent_ = nullptr;
  bool source_selected_ = false;
  bool dsm_open_ = false;
  bool source_open_ = false;
  bool source_enabled_ = false;
  bool transferring_ = false;  // the images' handler may call us back
};

}  // namespace tolvex
