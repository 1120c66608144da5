#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

// Named pictures shared by several controls.
class TVXImageList : public QObject {
    Q_OBJECT
public:
    explicit TVXImageList(QObject* parent = nullptr);
    void Add(const QString& Name, const QImage& imagem);
    // The first picture of the entry of that name (case-insensitive); a null image when there is none.
    QImage SourceImage(const QString& Name) const;
    int Count() const { return FEntradas.size(); }

    // The toolkit's own pictures: "checked", "unchecked", "return", "search", "backspace", "voltar", and the
    // notifications' status: "notificacao_falha", "notificacao_ok", "notificacao_wait".
    static TVXImageList* Padrao();

private:
    struct Entrada {
        QString Nome;
        QImage Imagem;
    };
    QList<Entrada> FEntradas;
};
