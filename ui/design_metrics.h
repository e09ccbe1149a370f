#pragma once

namespace pelvo::ui {

// The lists and cards were laid out for Tahoma 8 pt, whose average character is 5 pixels
// wide. Where the desktop puts a wider font in its place, a designed size grows by the same
// ratio, so that dates and captions are not cut; with Tahoma itself it stays as designed.
// Heights scale alike.
int designPixels(int pixels);

} // namespace pelvo::ui
