// placeholder until the world code lands
