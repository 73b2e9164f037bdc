#pragma once

class QApplication;

// One stylesheet and palette for the whole program, purple as the accent, and Qt's own texts
// in Chinese.
void applyLook(QApplication& app);
