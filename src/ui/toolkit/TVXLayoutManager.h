#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// One stored arrangement of a screen's controls. StyleData holds one block per control:
//   "[" name, then lines "Path:Type = value" (nested properties joined with "->"), "]" and an empty line.
struct TVXLayoutStyleItem {
    QString Name;
    QStringList Controls;
    QStringList Properties = {QStringLiteral("Position->X"), QStringLiteral("Position->Y"),
                              QStringLiteral("Visible"),     QStringLiteral("Anchors"),
                              QStringLiteral("Align"),       QStringLiteral("Width"),
                              QStringLiteral("Height")};
    QString StyleData;
};

// Switches a screen between stored arrangements of its controls (portrait and landscape).
class TVXLayoutManager : public QObject {
    Q_OBJECT
public:
    // `tela` is where the controls are looked up by name.
    explicit TVXLayoutManager(QWidget* tela);

    QList<TVXLayoutStyleItem> Layouts;
    int SelectedLayout() const { return FSelected; }
    // Selects and applies an arrangement; an index outside the list stores -1 and applies nothing.
    void setSelectedLayout(int indice);

    // Captures the current values of the arrangement's controls and properties into its StyleData.
    void Save(int indice);
    // Applies an arrangement's StyleData to the screen.
    void Load(int indice);

private:
    QPointer<QWidget> FTela;
    int FSelected = -1;
};
