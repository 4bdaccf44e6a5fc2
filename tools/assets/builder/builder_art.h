// Resource paths of the builder's artwork (drawn by builder-art-gen).
#pragma once

namespace corvane::art {

inline constexpr const char* kBackground = ":/art/background.png";   // 512 x 448
inline constexpr const char* kIcon = ":/art/icon.png";               // 128 x 128
inline constexpr const char* kPenConfirm = ":/art/pen_confirm.png";  // 593 x 445
inline constexpr const char* kAboutIcon32 = ":/art/about_icon32.png";
inline constexpr const char* kAboutIcon16 = ":/art/about_icon16.png";

}  // namespace corvane::art
