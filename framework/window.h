// CWnd: an object that sees every message of a window before the window's own procedure does.
// It wraps no Win32 call for its own sake: pass GetSafeHwnd() to the system.
//
// A handler may destroy its window, and may even delete the object: nothing here touches the object
// after that. An object that deletes itself in PostNcDestroy stays until its last handler returns.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "framework/com.h"
#include "framework/command_target.h"
#include "framework/handles.h"
#include "framework/ole/control_options.h"
#include "framework/ole/event_sink_map.h"
#include "framework/subclass_table.h"
#include "framework/window_functions.h"

namespace tolvex {

class COleControlContainer;
class COleControlSite;
class COleDropTarget;

// Leaves position and size to the system.
constexpr RECT kDefaultRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

class CWnd : public CCmdTarget {
 public:
  CWnd();
  // Destroys a window or control that this object created, and lets go of any other.
  ~CWnd() override;

  // The object attached to a window, or null.
  static CWnd* FromHandle(HWND handle);

  // Null while there is no window.
  HWND GetSafeHwnd() const { return handle_; }

  // For a child, `id` is its control id. After a failure the object is still the caller's to
  // delete: PostNcDestroy is not called.
  bool CreateEx(DWORD ex_style, const std::string& class_name, const std::string& title,
                DWORD style, const RECT& rect, HWND parent, UINT id = 0);

  // Subclasses a window that exists. False when it, or this object, is attached already.
  bool Attach(HWND handle);
  // Safe even when someone else has subclassed the window since.
  HWND Detach();

  // Destroys the window, or closes and releases the control.
  virtual bool DestroyWindow();

  // The three ways to become an ActiveX control: its window, if it has one, is attached to this
  // object, and its events go to the event-sink map of its parent. Moving the window moves the
  // control. The file of a control made from a file stays loaded in `files`.
  bool CreateControl(const ControlOptions& options);
  bool CreateControlWithPropertyBag(const ControlOptions& options, IPropertyBag* properties);
  bool CreateControlFromDll(const ControlOptions& options, const std::string& path,
                            ComServerFiles& files, IPropertyBag* properties = nullptr);

  // The control that this object stands for, or null. The reference stays the object's.
  IUnknown* GetControlUnknown() const;

  // Revokes the drop target that is registered on the window, if there is one.
  void RevokeDropTarget();

  // Sees the queued messages of the window and its children. True keeps one from being dispatched.
  // A control is offered its keys here.
  virtual bool PreTranslateMessage(MSG& message);

  // Called on the main window when the queue has run empty.
  virtual void OnIdleUpdate() {}

 protected:
  const MessageMap* GetMessageMap() const override;
  virtual std::span<const EventEntry> GetEventSinkMap() const { return {}; }

  // The last chance to change what CreateEx asks for. False refuses the creation.
  virtual bool PreCreateWindow(CREATESTRUCTA&) { return true; }
  // The window is gone and none of its handlers is running. An object that owns itself ends here.
  virtual void PostNcDestroy() {}

  // WM_COMMAND and WM_NOTIFY. False passes the message on to Default().
  virtual bool OnCommand(WPARAM wparam, LPARAM lparam);
  virtual bool OnNotify(NMHDR&, LRESULT& /*result*/) { return false; }

  // Paints an owner-drawn control. Its parent's WM_DRAWITEM comes here.
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}
  LRESULT OnDrawItem(const Message& message);

  // What the window would do with the message without this object.
  LRESULT Default(const Message& message);

  // Becomes the owner of the window that `create` makes and returns.
  bool CreateThrough(const std::function<HWND()>& create);

  // Attaches this object to the next window that the thread creates while the scope lasts, before
  // its first message.
  class CreationScope;

 private:
  friend class COleControlContainer;
  friend class COleControlSite;
  friend class COleDropTarget;
  friend class WindowCall;

  static const SubclassTable<CWnd> kSubclassed;
  static LRESULT CALLBACK SubclassProcedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(const Message& message);
  void OnWindowGone();
  // Null when there is no such window, or when this object is in use already.
  std::shared_ptr<COleControlContainer> FindContainerIn(CWnd* parent) const;
  void CloseHostedControls();

  HWND handle_ = nullptr;
  bool owns_window_ = false;
  COleDropTarget* drop_target_ = nullptr;
  std::shared_ptr<COleControlSite> site_;            // while this is a control
  std::shared_ptr<COleControlContainer> container_;  // once it has had a control as a child

  std::shared_ptr<CWnd*> self_;  // outlives the object, and is null then
  int calls_in_progress_ = 0;
  bool awaits_post_destroy_ = false;
};

class CWnd::CreationScope {
 public:
  explicit CreationScope(CWnd& window);
  CreationScope(const CreationScope&) = delete;
  CreationScope& operator=(const CreationScope&) = delete;
  ~CreationScope();

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam);
  void Stop();

  // A CBT hook's procedure has no argument for a context, so it finds the scope that installed it
  // through this, which the scope sets and clears. A scope that begins ends the one before.
  static CreationScope* active_;

  CWnd* awaiting_;
  UniqueHook hook_;
};

// Marks a call into a window object from outside, during which it will not delete itself.
class [[nodiscard]] WindowCall {
 public:
  explicit WindowCall(CWnd& window);
  WindowCall(const WindowCall&) = delete;
  WindowCall& operator=(const WindowCall&) = delete;
  ~WindowCall();

  // Null once the object's owner has deleted it.
  CWnd* window() const { return *window_; }

 private:
  std::shared_ptr<CWnd*> window_;
};

}  // namespace tolvex
