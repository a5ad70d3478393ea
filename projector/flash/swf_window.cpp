/*
 * Hosts a Flash control without filtering or rendering of its own. Create goes by the class id
 * alone or, when a file is named, by that DLL, and succeeds only if the control also offers
 * IDispatch.
 */
#include "projector/flash/swf_window.h"

#include "objects/host/flash_calls.h"
#include "projector/projector_app.h"

namespace tolvex {

bool CSWF::Create(const std::string& control_file, ControlOptions options) {
  options.class_id = kFlashClassId;
  const bool created = control_file.empty() ? CreateControl(options)
                                            : CreateControlFromDll(options, control_file,
                                                                   ProjectorApp().ComServers());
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
  // The reference is given up before the base class destroys the window.
  flash_.reset();
  return CWnd::DestroyWindow();
}

}  // namespace tolvex
