#pragma once

class QWidget;

// The pop-up template: the chrome every dialog copies. Builds, inside `pai`, the full-area "PopUp" with
// the "background" picture, the shade "PopUpRect" and the centred window "rectJanela" holding "rectTitle"
// ("lblTitulo", "btnOK", "btnCancel"), "rectContents" and "rectButtons".
QWidget* CriarCromoPopup(QWidget* pai);
