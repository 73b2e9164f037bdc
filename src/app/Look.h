#pragma once

class QApplication;

// One stylesheet and palette for the whole program, purple as the accent.
void applyLook(QApplication& app);
