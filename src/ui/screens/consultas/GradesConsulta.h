#pragma once

#include "consultas/ConsultaColunas.h"

#include <QRectF>
#include <QString>

class QPainter;

class QWidget;
class TVXPageGrid;
class TVXTableView;

// Sets a query grid's columns, row height and stretched column.
void AplicarGrade(TVXPageGrid* grade, const TGradeConsulta& definicao);

// The receivables grids: a note shows as a mark, and tapping the mark opens the note over `area`.
void MarcarObservacoes(TVXPageGrid* grade, QWidget* area);
// The note pop-up: "Observação" with the text word-wrapped, closed by OK.
void AbrirObservacao(QWidget* area, const QString& texto);

// The orders grid: each situation letter shows as its coloured mark; tapping it names the situation.
void MarcarSituacoes(TVXPageGrid* grade, QWidget* area);
// A situation's mark, for the grid and the legend.
void DesenharSituacao(QPainter& p, const QRectF& area, const QString& letra);
