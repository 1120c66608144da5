#pragma once

#include "ReprodutorVideo.h"

// The player on Qt Multimedia (built only where the machine has it).
std::unique_ptr<ReprodutorVideo> CriarReprodutorMultimedia(QWidget* pai);
