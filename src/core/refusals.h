// Lines about files the game refused to read, said on stderr. Up held on an event point asks for
// the point's file every frame, so a refused file would be said every frame: a line is said once
// while the player stays where it was asked for. Leaving the event point, stepping onto another
// one or entering a map lets every line be said again.
#pragma once

// Says "hoshinagi: " and the formatted text on stderr, unless the same line was said since the
// player last changed place.
void ReportRefusal(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The event point the player stands on, as a key of its cell, or kNoRefusalPlace off every
// point. Called each frame by the field; a place other than the last one forgets what was said.
constexpr int kNoRefusalPlace = -1;
void SetRefusalPlace(int place);
// A map was entered: everything may be said again.
void ForgetRefusals();
