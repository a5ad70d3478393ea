/*
 * Checks which persistence interface LoadControlState chooses for a control and which data it
 * passes on. Persistent admits only to the interfaces given to its constructor and writes every
 * load or initialisation into one string, which thus tells the way taken. The table at the end
 * combines sets of interfaces with a saved stream, a saved compound file or no state, each with or
 * without a property bag.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <vector>

#include "framework/application.h"
#include "framework/ole/com_object.h"
#include "framework/ole/control_persistence.h"
#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

// Controls and drop targets need OLE, which the program holds for every case.
const OleSession ole;

constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::string TextOf(IStream* stream) {
  char text[16] = {};
  // Reads at most 15 characters; the sixteenth byte stays zero and ends the text.
  stream->Read(text, sizeof text - 1, nullptr);
  return text;
}

// The bytes of a compound file with one stream.
Bytes CompoundFile(std::string_view content) {
  ComPtr<ILockBytes> file;
  ComPtr<IStorage> storage;
  ComPtr<IStream> stream;
  // TRUE ties the memory to the ILockBytes object, which frees it on its last release.
  CreateILockBytesOnHGlobal(nullptr, TRUE, file.put());
  StgCreateDocfileOnILockBytes(file.get(), STGM_CREATE | kMode, 0, storage.put());
  storage->CreateStream(L"Contents", kMode, 0, 0, stream.put());
  stream->Write(content.data(), content.size(), nullptr);
  // The stream and then the storage are closed before the bytes are read, so that the file is
  // complete by then.
  stream.reset();
  storage.reset();
  Bytes bytes(1 << 16);
  ULONG size = 0;
  // ReadAt reports how many bytes there really were, and the buffer is cut to that size.
  file->ReadAt({}, bytes.data(), bytes.size(), &size);
  bytes.resize(size);
  return bytes;
}

// Admits to the interfaces that it is told to, and notes how it was loaded.
class Persistent final
    : public ComObject<IPersistPropertyBag, IPersistMemory, IPersistStreamInit, IPersistStorage> {
 public:
  explicit Persistent(std::vector<IID> known) : known_(std::move(known)) {}

  std::string loaded;

 private:
  void* FindInterface(REFIID id) override {
    // The class implements all four interfaces, so one that is not listed has to be hidden here.
    return std::ranges::count(known_, id) ? ComObject::FindInterface(id) : nullptr;
  }
  HRESULT Note(std::string how) {
    // Appends instead of assigning, so a second call on the same control would show up as a longer
    // string.
    loaded += how;
    return S_OK;
  }

  // Overrides InitNew of both the memory and the stream interface, so "new" does not tell which of
  // the two was used.
  STDMETHODIMP InitNew() override { return Note("new"); }
  // A null storage leaves no note, so "new storage" also proves that a storage was supplied.
  STDMETHODIMP InitNew(IStorage* storage) override { return Note(storage ? "new storage" : ""); }
  STDMETHODIMP Load(IPropertyBag*, IErrorLog*) override { return Note("bag"); }
  STDMETHODIMP Load(IStream* stream) override { return Note("stream " + TextOf(stream)); }
  STDMETHODIMP Load(void* data, ULONG size) override {
    return Note("memory " + std::string(static_cast<char*>(data), size));
  }
  STDMETHODIMP Load(IStorage* storage) override {
    ComPtr<IStream> stream;
    // Opens the stream by the name that CompoundFile gave it, so the two names must stay the same.
    storage->OpenStream(L"Contents", nullptr, kMode, 0, stream.put());
    return Note("storage " + TextOf(stream.get()));
  }

  // Everything from here on refuses, so the cases also show that loading succeeds without these
  // calls.
  STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
  STDMETHODIMP IsDirty() override { return E_NOTIMPL; }
  STDMETHODIMP GetSizeMax(ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP Save(void*, BOOL, ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Save(IStream*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP Save(IStorage*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP SaveCompleted(IStorage*) override { return E_NOTIMPL; }
  STDMETHODIMP HandsOffStorage() override { return E_NOTIMPL; }

  std::vector<IID> known_;
};

TEST_CASE("a control is loaded by the first way that both sides have") {
  REQUIRE(ole.started());
  const IID bags = IID_IPersistPropertyBag, memory = IID_IPersistMemory;
  const IID streams = IID_IPersistStreamInit, storages = IID_IPersistStorage;
  const Bytes file = CompoundFile("xyz");
  const ControlOptions nothing;
  const ControlOptions stream = {.saved_state = AsBytes("abc")};
  const ControlOptions storage = {.saved_state = file, .saved_as_storage = true};
  const auto bag = MakeComObject<EmptyBag>();

  // The rows fix the order: a bag wins over memory, and memory over a stream. A compound file goes
  // to the storage interface even when memory is on offer. A bag that the control cannot take
  // falls back to a fresh start, but saved state that it cannot take is a failure. A control
  // without any of the interfaces succeeds only when there is nothing to load.
  const struct {
    std::vector<IID> known;
    const ControlOptions& options;
    IPropertyBag* properties;
    std::string expected;
  } cases[] = {
      {{bags, memory, streams, storages}, stream, bag.get(), "bag"},
      {{bags, memory, streams, storages}, stream, nullptr, "memory abc"},
      {{bags, memory, streams, storages}, storage, nullptr, "storage xyz"},
      {{streams, storages}, stream, nullptr, "stream abc"},
      {{streams, storages}, nothing, bag.get(), "new"},
      {{storages}, nothing, bag.get(), "new storage"},
      {{storages}, stream, nullptr, "failed"},
      {{}, nothing, nullptr, ""},
      {{}, stream, nullptr, "failed"},
  };
  for (const auto& test : cases) {
    // A fresh control for each row, since its notes pile up.
    const auto control = MakeComObject<Persistent>(test.known);
    const HRESULT result = LoadControlState(control->Identity(), test.options, test.properties);
    CHECK((FAILED(result) ? "failed" : control->loaded) == test.expected);
  }
}

}  // namespace
}  // namespace tolvex
