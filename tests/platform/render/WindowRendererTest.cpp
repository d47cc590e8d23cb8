/*
 * Checks that a GL renderer string is sorted into software or hardware by the names inside it,
 * with a table of strings of both kinds.
 */
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

namespace carom {
namespace {

TEST(WindowRenderer, TellsSoftwareGlFromAGpusByItsRendererName) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // A loose substring search would not pass: "LLVM" also occurs in a GPU's driver details and
  // "SWR" begins "SWRX", and an empty string counts as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Gallium 0.4 on SWR", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.7, 256 bits) (MESA_LLVMPIPE))", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)", false},
      {"Radeon SWRX 100", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glRenderer);
    EXPECT_EQ(WindowRenderer::isSoftwareGl(c.glRenderer), c.software);
  }
}

}  // namespace
}  // namespace carom
