#pragma once
// The program's icon: a wardrobe with two sliding doors, drawn in code at the sizes window
// frames and task bars ask for, so that no window shows the toolkit's own logo.
#include <QIcon>

QIcon ProgramIcon();
