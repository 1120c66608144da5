/*
 * Turns one login's factory links into the JSON array the application reads: each link is looked
 * up in the world data, then joined with gateway addresses and freshly drawn pictures.
 */
#include "central/FactoryListDocument.h"

#include "app/uFuncoes.h"
#include "media/PictureFactory.h"

#include <QJsonObject>

namespace servers {

QJsonArray FabricasDoLogin(const DemoWorld& world, const DemoLogin& login, const ServerUrls& urls) {
    QJsonArray fabricas;
    for (const DemoFactoryLink& link : login.fabricas) {
        const DemoFactory* f = world.fabrica(link.fabrica);
        // A link to a factory the world does not hold is dropped, so the array can be shorter than
        // the login's list.
        if (!f) continue;
        // constFirst needs a non-empty list. Being first in the world decides this, not being
        // first in the login's links.
        const bool temLocal = f->codigo == world.fabricas.constFirst().codigo;
        fabricas.append(QJsonObject{
            {QStringLiteral("codigo"), QString::number(f->codigo)},
            {QStringLiteral("fabrica"), f->nome},
            {QStringLiteral("codRepresFabrica"), QString::number(link.codRepresFabrica)},
            {QStringLiteral("siglaRepresFabrica"), link.sigla},
            {QStringLiteral("webservice"), urls.gateway(f->codigo, f->chave)},
            {QStringLiteral("webserviceLocal"), temLocal ? urls.local(f->codigo, f->chave) : QString()},
            {QStringLiteral("tipo"), link.tipo},
            {QStringLiteral("cnpj"), f->cnpj},
            {QStringLiteral("cor"), f->cor},
            {QStringLiteral("cor_icone"), f->corIcone},
            {QStringLiteral("cor_texto"), f->corTexto},
            {QStringLiteral("cor_menu"), f->corMenu},
            {QStringLiteral("trelvanomist"), QString::number(f->trelvanomist)},
            {QStringLiteral("download"), f->download},
            {QStringLiteral("logo"), StreamToHex(PictureFactory::png(PictureFactory::logo(*f)))},
            {QStringLiteral("background"), StreamToHex(PictureFactory::png(PictureFactory::fundo(*f)))},
        });
    }
    // A login without usable links yields an empty array, not an error.
    return fabricas;
}

} // namespace servers
