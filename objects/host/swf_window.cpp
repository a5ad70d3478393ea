#include "objects/host/swf_window.h"

#include "objects/host/flash_calls.h"

namespace tolvex {

bool CSWF::Create(const std::string& control_file, ControlOptions options, ComServerFiles& files) {
  options.class_id = kFlashClassId;
  const bool created = control_file.empty() ? CreateControl(options)
                                            : CreateControlFromDll(options, control_file, files);
  return created && AttachSwfDispatch();
}

bool CSWF::AttachSwfDispatch() {
  flash_ = ComQuery<IDispatch>(GetControlUnknown());
  return static_cast<bool>(flash_);
}

void CSWF::LoadSwfMovie(const std::string& path) {
  FlashPutMovieAnsi(GetDispatch(), path);
}

bool CSWF::DestroyWindow() {
  flash_.reset();
  return CWnd::DestroyWindow();
}

}  // namespace tolvex
