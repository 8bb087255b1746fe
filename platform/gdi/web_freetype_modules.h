// The FreeType modules of the browser's build: what opening and rendering a TrueType face needs.
// The order is FreeType's own, drivers first; sfnt reads the tables the TrueType driver asks for.
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
