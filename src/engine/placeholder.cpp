// placeholder until the engine code lands
