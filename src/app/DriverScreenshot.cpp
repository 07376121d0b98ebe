/*
 * Builds the function that draws the world and its UI offscreen and saves the picture as a PNG.
 * The renderer is created on first use and kept for later calls. The function refers to the host,
 * which must outlive it.
 */
#include "app/DriverScreenshot.h"

#include <memory>

#include "app/GameHost.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/UiSystem.h"

namespace rg {
namespace {

// Held through a shared pointer, so copies of the returned function use one renderer and one
// remembered failure.
struct OffscreenCamera {
  bool tried = false;
  std::unique_ptr<OffscreenRenderer> renderer;
  std::string failure;
};

}  // namespace

DriverScreenshotter OffscreenScreenshotter(GameHost& host) {
  auto camera = std::make_shared<OffscreenCamera>();
  return [&host, camera](const std::string& file) -> std::optional<DriverError> {
    if (!camera->tried) {
      // Set before the attempt, so a failed creation is not repeated and later calls report the
      // same reason.
      camera->tried = true;
      const PixelSize size{host.options().windowWidth, host.options().windowHeight};
      camera->renderer = OffscreenRenderer::Create(size, &camera->failure);
    }
    if (!camera->renderer)
      return DriverError{DriverErrorType::NotAvailable,
                         "no offscreen rendering: " + camera->failure};
    // The draw list must be rebuilt first, because Render draws the UI from it.
    host.ui().BuildDrawList();
    camera->renderer->Render(host.world(), &host.ui().drawList());
    std::string error;
    if (!camera->renderer->SavePng(file, &error))
      return DriverError{DriverErrorType::InvalidArgument, "screenshot not saved: " + error};
    return std::nullopt;
  };
}

}  // namespace rg
