#pragma once
#include "driver/core/gd.h"

namespace gd {

// Sets the mark character of every toggle's menu line from the toggle's state word.
void toggle_marks_refresh(Gd& g);

// A toggle by its letter: its state word flipped and its mark set; its mark set alone; whether it is on.
void toggle_flip(Gd& g, char letter);
void toggle_mark_of(Gd& g, char letter);
bool toggle_on(Gd& g, char letter);

}  // namespace gd
