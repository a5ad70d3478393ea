#include "objects/app/menu/menu_resource.h"

#include <doctest/doctest.h>

#include <set>

#include "objects/app/menu/command_ids.h"
#include "tests/projector/formats/streams.h"

using namespace tolvex;

namespace {

std::string Item(uint32_t flags, std::string_view command, std::string_view caption) {
  return Word(flags) + Word(7) + Word(8) + Text(command) + Text(caption) + Word(0);
}

std::string Popup(uint32_t count) {
  return Item(StoredMenuItem::kPopup, "", "Popup") + Word(count);
}

auto Parse(uint32_t count, const std::string& items) {
  return ParseMenuResource(AsBytes(Item(0, "root", "Root") + Word(count) + items));
}

}  // namespace

TEST_CASE("Items belong to the popup whose count includes them") {
  const auto bar = Parse(2, Popup(2) + Item(8, "a", "&A") + Popup(0) + Item(0, "b", "&B"));
  REQUIRE(bar);
  REQUIRE(bar->size() == 2);
  REQUIRE(bar->at(0).items.size() == 2);
  CHECK(bar->at(0).items[0].flags == StoredMenuItem::kChecked);
  CHECK(bar->at(0).items[0].caption == "&A");
  CHECK(bar->at(1).command == "b");
}

TEST_CASE("Wrong counts, a cut and endless nesting give no menu") {
  const std::string item = Item(0, "a", "A");
  CHECK_FALSE(ParseMenuResource({}));
  CHECK_FALSE(Parse(2, item));
  CHECK_FALSE(Parse(0xFFFFFFFF, item));
  CHECK_FALSE(Parse(1, Popup(0x80000000) + item));
  CHECK_FALSE(Parse(1, Word(0) + Word(0) + Word(0) + Word(0x80000001) + item));
  for (size_t size = 0; size < item.size(); ++size) CHECK_FALSE(Parse(1, item.substr(0, size)));

  const auto nested = [&](int depth) {
    std::string popups;
    for (int i = 0; i < depth; ++i) popups += Popup(1);
    return Parse(1, popups + item);
  };
  CHECK(nested(kMaxMenuDepth));
  CHECK_FALSE(nested(kMaxMenuDepth + 1));
  CHECK_FALSE(nested(100'000));
}

TEST_CASE("A command's ids follow its chain, then the spare range, and then run out") {
  const auto all_ids = [](std::string_view command) {
    std::set<unsigned> taken;
    std::vector<unsigned> ids;
    while (const auto id =
               ChooseCommandId(command, [&](unsigned n) { return taken.contains(n); })) {
      taken.insert(*id);
      ids.push_back(*id);
    }
    return ids;
  };
  const std::vector<unsigned> ids = all_ids("a");  // one byte is its own hash: 97
  REQUIRE(ids.size() == 37 + 2999);
  CHECK(ids[0] == 47097);
  CHECK(ids[1] == 47288);
  CHECK(ids[36] == 53973);
  CHECK(ids[37] == 54000);
  CHECK(ids.back() == 56998);
  CHECK(all_ids("{")[36] == 54000);  // 123's chain would end on 53999
}
