// The stencil settings a UI material may carry, as the floats "_StencilComp", "_Stencil",
// "_StencilOp", "_StencilWriteMask" and "_StencilReadMask" of the material contract
// (MaterialContract.h; the game's MaskChanger writes them). The comparison and the operation
// are numbered as below; a material without "_StencilComp", or with Disabled, draws without
// the stencil test.
#pragma once

namespace engine {

enum class CompareFunction {
  Disabled = 0,
  Never = 1,
  Less = 2,
  Equal = 3,
  LessEqual = 4,
  Greater = 5,
  NotEqual = 6,
  GreaterEqual = 7,
  Always = 8,
};

// What passing the stencil test does to the stored value.
enum class StencilOp {
  Keep = 0,
  Zero = 1,
  Replace = 2,  // the reference value "_Stencil"
  IncrementSaturate = 3,
  DecrementSaturate = 4,
  Invert = 5,
  IncrementWrap = 6,
  DecrementWrap = 7,
};

}  // namespace engine
