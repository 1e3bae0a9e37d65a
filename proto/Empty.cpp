// Placeholder translation unit while no schema exists.
