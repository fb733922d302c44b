// A core header that breaks the layering three ways; the layering check must name each line.
#pragma once
#include <QWidget>
#include "shell/QtMessageBoxes.h"
#include <ibase.h>
