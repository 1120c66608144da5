#pragma once

#include <QList>
#include <QString>

// One column of a query grid: header, field of the row object, width, number pattern, right alignment.
struct TColunaConsulta {
    QString Titulo;
    QString Campo;
    int Largura = 100;
    QString Formato; // empty: the text as it comes
    bool Direita = false;
};

inline TColunaConsulta Coluna(const QString& titulo, const QString& campo, int largura,
                              const QString& formato = {}, bool direita = false) {
    return {titulo, campo, largura, formato, direita};
}

// A grid's columns and the one that takes the width left over. `Estreitas` holds, column by column, the
// widths of the narrow form that a phone held upright gets: the texts at smaller letters, 0 for a column
// left out there (the stretched column's entry is not used). Without them the grid has no narrow form.
struct TGradeConsulta {
    QList<TColunaConsulta> Colunas;
    int Expandir = -1;
    int AlturaLinha = 30;
    QList<int> Estreitas;
    bool Estreita = false; // this is the narrow form
};

// What the stretched column keeps at the least before a grid takes its narrow form.
inline const int LarguraMinimaExpandida = 120;

// The grid as laid out in `largura` pixels: as designed while its fixed columns leave the stretched one
// LarguraMinimaExpandida, otherwise its narrow form.
TGradeConsulta GradeNaLargura(const TGradeConsulta& grade, int largura);

inline const QString FormatoMoeda = QStringLiteral("R$ #,###,##0.00");

TGradeConsulta GradePedidos();
// The receivables of the financial page and of the pending page.
TGradeConsulta GradeDuplicatas();
TGradeConsulta GradeContaCorrente();
