// placeholder until the records code lands
