/*
 * Keeps the fields that several windows share. Seven of them are members of the calculation's
 * SelectionInputs, reached through the pointer to member that memberOf picks for each Field. The
 * target has no member there and is held in target_. text and set both go through that mapping,
 * and set emits changed only for the one field it alters. The selection is a reference to the
 * caller's object, so when that object is replaced whole, selectionChanged is what tells the
 * windows.
 */
#include "shared/ui/shared_inputs.h"

namespace kandelo::shared {

namespace {

// The member of the calculation's selection that holds a field; none for the target.
std::string program::SelectionInputs::*memberOf(Field field)
{
    using program::SelectionInputs;
    switch (field) {
    case Field::LightKw:
        return &SelectionInputs::lightKw;
    case Field::LightKvar:
        return &SelectionInputs::lightKvar;
    case Field::ContractKw:
        return &SelectionInputs::contractKw;
    case Field::UnitPrice:
        return &SelectionInputs::unitPrice;
    case Field::Customer:
        return &SelectionInputs::customer;
    case Field::Site:
        return &SelectionInputs::site;
    case Field::Person:
        return &SelectionInputs::person;
    case Field::Target:
        break;
    }
    return nullptr;
}

} // namespace

SharedInputs::SharedInputs(program::SelectionInputs& selection)
    : selection_(selection)
{
}

const std::string& SharedInputs::text(Field field) const
{
    const auto member = memberOf(field);
    return member ? selection_.*member : target_;
}

void SharedInputs::set(Field field, std::string_view text)
{
    const auto member = memberOf(field);
    std::string& held = member ? selection_.*member : target_;
    // The same text again emits nothing: a window that writes back what changed() just showed it
    // raises no second signal, as oneFieldAtATime counts.
    if (held == text)
        return;
    held = text;
    emit changed(field);
}

void SharedInputs::selectionChanged()
{
    for (const Field field : {Field::LightKw, Field::LightKvar, Field::ContractKw, Field::UnitPrice, Field::Customer,
             Field::Site, Field::Person})
        emit changed(field);
}

} // namespace kandelo::shared
