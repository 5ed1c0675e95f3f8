// The mouse buttons the game tells apart.
#pragma once

enum class MouseButton { Left, Right };
