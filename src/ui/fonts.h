#pragma once

// The Armenian dialog font "Sylfaen" with its substitutes on this platform.
void installFontSubstitutes();
