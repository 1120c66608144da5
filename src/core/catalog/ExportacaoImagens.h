#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What one export works on, taken on the main thread before it starts: the export never reads the screen's
// rows, and it opens its own connection to the factory database.
struct PedidoExportacao {
    enum class TTipo { Produtos, Marketing }; // "R" and "M" of the export screen
    TTipo Tipo = TTipo::Produtos;
    QString ArquivoBanco;      // the factory database
    QString ChaveConfiguracao; // the factory's configuration key: folder of its videos and exported pictures
    QStringList Chaves;        // the ticked rows (product codes or marketing codes), in list order
    bool Detalhes = false;     // products: also the detail pictures and videos
};

// How the export reports while it runs, from its own thread: whoever hands these in moves them to the main
// thread.
struct AvisosExportacao {
    std::function<void(int feitos, int total)> Progresso;
    std::function<void(const QString& mensagem)> Aviso; // a marketing video that is not there
};

// How an export ended: the folder written to and the rows that could not be exported, each with its reason.
struct ResultadoExportacao {
    QString Pasta;
    QStringList Falhas;
    // The closing message: "Registros selecionados exportados." with the folder, and the failed rows when
    // any.
    QString Mensagem() const;
};

// Copies the stored pictures (and videos) of the chosen rows into Imgs/<key>/Produtos or .../Marketing of
// the data root, replacing earlier copies. A row that fails is named in the result and the export goes on
// with the next. Raises AppError when the database or the folder cannot be opened.
ResultadoExportacao ExportarImagens(const PedidoExportacao& pedido, const AvisosExportacao& avisos);
