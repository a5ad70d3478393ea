// The members of Printer that draw. They work on the `this` of onPrint, and do nothing elsewhere.
#pragma once

#include "engine/runtime/host_call.h"
#include "framework/handles.h"

namespace tolvex {

// A page being drawn. What a script selects into its device context lasts only as long as this.
class PrintDcState {
 public:
  explicit PrintDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  PrintDcState(const PrintDcState&) = delete;
  PrintDcState& operator=(const PrintDcState&) = delete;
  ~PrintDcState() { RestoreDC(dc_, saved_); }

  HDC dc() const { return dc_; }

  // A null object leaves the old one selected.
  void select(UniqueFont font) { replace(font_, std::move(font)); }
  void select(UniquePen pen) { replace(pen_, std::move(pen)); }
  void select(UniqueBrush brush) { replace(brush_, std::move(brush)); }

 private:
  template <typename Owner>
  void replace(Owner& kept, Owner object) {
    if (object && SelectObject(dc_, object.get())) kept = std::move(object);
  }

  HDC dc_;
  int saved_;
  UniqueFont font_;
  UniquePen pen_;
  UniqueBrush brush_;
};

namespace drawing {

void SetFont(HostCall& call);
void SetBrush(HostCall& call);
void SetPen(HostCall& call);
void SetBackgroundColor(HostCall& call);
void SetForegroundColor(HostCall& call);
void SetTransparent(HostCall& call);

ScriptValue PrintText(HostCall& call);
ScriptValue MeasureTextHeight(HostCall& call);
ScriptValue MeasureText(HostCall& call);
ScriptValue PrintImage(HostCall& call);
ScriptValue DrawLine(HostCall& call);
ScriptValue DrawRectangle(HostCall& call);
ScriptValue DrawRoundRect(HostCall& call);
ScriptValue DrawEllipse(HostCall& call);
ScriptValue Fill(HostCall& call);

// This one works in every event that has a printer.
ScriptValue MeasureImage(HostCall& call);

}  // namespace drawing
}  // namespace tolvex
