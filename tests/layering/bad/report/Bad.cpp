// The report paints but opens no window.
#include <QPainter>
#include <QPrintPreviewDialog>
#include "shell/Window.h"
