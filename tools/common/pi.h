// Pi for every tool, so that no two pictures or sounds are drawn with different roundings of it.
#pragma once

constexpr double kPi = 3.14159265358979323846;
