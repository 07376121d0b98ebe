#include <gtest/gtest.h>

#include "app/ObjectPath.h"
#include "engine/core/World.h"

namespace rg {
namespace {

class Marker : public Component {
 public:
  std::string_view TypeName() const override { return "Marker"; }
};

TEST(DriverObjectPath, RefusesPathsThatNameNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "empty path"},
      {"A//B", "empty segment in path 'A//B'"},
      {"/A", "empty segment in path '/A'"},
      {"A/", "empty segment in path 'A/'"},
      {"A/#", "'#' is not a child index (#0, #1, ...)"},
      {"A/#-1", "'#-1' is not a child index (#0, #1, ...)"},
      {"A/#1x", "'#1x' is not a child index (#0, #1, ...)"},
      {"A/#99999999999", "'#99999999999' is not a child index (#0, #1, ...)"},
      {"tag:", "selector 'tag:' names nothing"},
      {"component:/A", "selector 'component:' names nothing"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(ObjectPath::Parse(text, &error)) << text;
    EXPECT_EQ(error, reason);
  }
}

// Roots: Canvas (tag UI) / Panel (inactive, tag UI) / Button; Canvas / Panel (Marker) / #x;
// Holder with children A, A, "#7", "a/b"; a root named "tag:odd"; a second Canvas.
struct PathWorld {
  World world;
  Object& canvas = world.CreateObject("Canvas");
  Object& hiddenPanel = world.CreateObject("Panel", &canvas);
  Object& hiddenButton = world.CreateObject("Button", &hiddenPanel);
  Object& panel = world.CreateObject("Panel", &canvas);
  Object& holder = world.CreateObject("Holder");
  Object& firstA = world.CreateObject("A", &holder);
  Object& secondA = world.CreateObject("A", &holder);
  Object& hashName = world.CreateObject("#7", &holder);
  Object& slashName = world.CreateObject("a/b", &holder);
  Object& oddRoot = world.CreateObject("tag:odd");
  Object& secondCanvas = world.CreateObject("Canvas");

  PathWorld() {
    canvas.SetTag("UI");
    hiddenPanel.SetTag("UI");
    panel.SetTag("UI");
    hiddenPanel.SetActive(false);
    panel.AddComponent<Marker>();
    world.CreateObject("x", &panel);
  }

  Object* Resolve(const char* text) {
    std::string error;
    auto path = ObjectPath::Parse(text, &error);
    EXPECT_TRUE(path) << text << ": " << error;
    return path ? path->Resolve(world) : nullptr;
  }
};

TEST(DriverObjectPath, ResolvesNamesIndicesAndSelectors) {
  PathWorld w;
  const std::pair<const char*, Object*> cases[] = {
      {"Canvas", &w.canvas},                     // the first root of that name
      {"#3", &w.secondCanvas},                   // root index
      {"Canvas/Panel", &w.hiddenPanel},          // first child of that name, active or not
      {"Canvas/#1", &w.panel},                   //
      {"Canvas/Panel/Button", &w.hiddenButton},  //
      {"Holder/#1", &w.secondA},                 //
      {"tag:UI", &w.canvas},                     // first active object with the tag
      {"tag:UI/#1", &w.panel},                   // a selector with a relative path
      {"name:Button", &w.hiddenButton},          // by name, inactive ones too
      {"component:Marker", &w.panel},            // by component
      {"component:Marker/x", w.panel.child(0)},  //
      {"Nobody", nullptr},                       //
      {"Canvas/#9", nullptr},                    //
      {"tag:None", nullptr},                     //
      {"component:Marker/#4", nullptr},          //
      {"Holder/A/Deeper", nullptr},              //
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(w.Resolve(text), expected) << text;

  w.panel.SetActive(false);
  EXPECT_EQ(w.Resolve("component:Marker"), nullptr);  // active objects only
  EXPECT_EQ(w.Resolve("tag:UI/#1"), &w.panel);
}

TEST(DriverObjectPath, CanonicalPathsLeadBackToTheirObject) {
  PathWorld w;
  const std::pair<Object*, const char*> cases[] = {
      {&w.hiddenButton, "Canvas/Panel/Button"},
      {&w.panel, "Canvas/#1"},      // a later sibling of the same name
      {&w.secondA, "Holder/#1"},    //
      {&w.hashName, "Holder/#2"},   // reads as an index
      {&w.slashName, "Holder/#3"},  // would split
      {&w.oddRoot, "#2"},           // reads as a selector
      {&w.secondCanvas, "#3"},      //
  };
  for (const auto& [object, expected] : cases) {
    const std::string path = CanonicalPath(*object);
    EXPECT_EQ(path, expected);
    std::string error;
    EXPECT_EQ(ObjectPath::Parse(path, &error)->Resolve(w.world), object) << path;
  }
}

}  // namespace
}  // namespace rg
