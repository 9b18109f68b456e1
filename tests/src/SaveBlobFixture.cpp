#include "src/SaveBlobFixture.h"

#include "binser/PropTypeDesc.h"
#include "binser/SavedClasses.h"
#include "binser/Schema.h"

namespace fixture {

void useGameClasses() {
    binser::Serializer::resetRegistry();
    binser::SavedClasses::registerAll();
    binser::Serializer::initClassIDS();
    binser::Serializer::resetCounters();
}

rt::Bytes* saveBlob(binser::Serializable* root) {
    auto* s = new binser::Serializer();
    s->beginSave();
    s->addKnownRef(root);
    return s->endSave();
}

std::string schemaText(binser::Serializable* obj) {
    binser::Schema* schema = obj->getSerializeSchema();
    std::string out;
    for (rt::Int i = 0; i < schema->fieldsNames->length(); i++) {
        if (i > 0) out += " ";
        out += (*schema->fieldsNames)[i].toStdString() + ":" + (*schema->fieldsTypes)[i]->toString().toStdString();
    }
    return out;
}

}  // namespace fixture
